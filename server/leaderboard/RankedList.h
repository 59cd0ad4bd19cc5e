#pragma once

// An ordered set with ranks, kept as a row of small sorted blocks and a Fenwick tree of their
// sizes: insert, erase and rank in O(log n + B), the best N in O(N), and a build from sorted
// keys in O(n). The leaderboards hold a million players per statistic in one: a red-black tree
// of them costs a heap node each and about a second to build, this about 24 bytes each and a
// few milliseconds.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <vector>

namespace deepvein::backend {

template <class Key, class Less>
class RankedList {
public:
    explicit RankedList(Less less = {}) : _less(less) {}

    // The order, for pointing it at moved data.
    Less& Order() { return _less; }

    // Replaces everything by `sorted`, which is in order and holds no two equal keys.
    void Assign(const std::vector<Key>& sorted) {
        assert(std::is_sorted(sorted.begin(), sorted.end(), _less));
        _blocks.clear();
        for (std::size_t first = 0; first < sorted.size(); first += kBuiltBlock) {
            const std::size_t last = std::min(sorted.size(), first + kBuiltBlock);
            _blocks.emplace_back(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                                 sorted.begin() + static_cast<std::ptrdiff_t>(last));
        }
        _size = sorted.size();
        RebuildSizes();
    }

    // False when an equal key is in already.
    bool Insert(const Key& key) {
        if (_blocks.empty()) {
            _blocks.emplace_back();
            RebuildSizes();
        }
        const std::size_t b = std::min(FindBlock(key), _blocks.size() - 1);
        std::vector<Key>& block = _blocks[b];
        const auto at = std::lower_bound(block.begin(), block.end(), key, _less);
        if (at != block.end() && !_less(key, *at)) {
            return false;
        }
        block.insert(at, key);
        ++_size;
        if (block.size() > kMaxBlock) {
            std::vector<Key> upper(block.begin() + kMaxBlock / 2, block.end());
            block.resize(kMaxBlock / 2);
            _blocks.insert(_blocks.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
            RebuildSizes();
        } else {
            AddSize(b, 1);
        }
        return true;
    }

    // False when no equal key is in.
    bool Erase(const Key& key) {
        const std::size_t b = FindBlock(key);
        if (b == _blocks.size()) {
            return false;
        }
        std::vector<Key>& block = _blocks[b];
        const auto at = std::lower_bound(block.begin(), block.end(), key, _less);
        if (at == block.end() || _less(key, *at)) {
            return false;
        }
        block.erase(at);
        --_size;
        if (block.size() < kMinBlock && MergeAround(b)) {
            RebuildSizes();
        } else {
            AddSize(b, -1);
        }
        return true;
    }

    // How many keys come before `key` (which need not be in).
    std::size_t Rank(const Key& key) const {
        const std::size_t b = FindBlock(key);
        if (b == _blocks.size()) {
            return _size;
        }
        const std::vector<Key>& block = _blocks[b];
        return SizeBefore(b) +
               static_cast<std::size_t>(std::lower_bound(block.begin(), block.end(), key, _less) -
                                        block.begin());
    }

    std::size_t Size() const { return _size; }

    // Calls `visit(key)` in order while it returns true.
    template <class Visit>
    void VisitInOrder(Visit&& visit) const {
        for (const std::vector<Key>& block : _blocks) {
            for (const Key& key : block) {
                if (!visit(key)) {
                    return;
                }
            }
        }
    }

private:
    static constexpr std::size_t kMaxBlock = 1024;
    static constexpr std::size_t kBuiltBlock = kMaxBlock / 2;
    // A block this small joins a neighbour that has room, so blocks stay few.
    static constexpr std::size_t kMinBlock = kMaxBlock / 8;

    // The first block whose last key is not before `key`; the block count when none is.
    std::size_t FindBlock(const Key& key) const {
        const auto it = std::partition_point(_blocks.begin(), _blocks.end(),
                                             [&](const std::vector<Key>& block) {
                                                 return block.empty() || _less(block.back(), key);
                                             });
        return static_cast<std::size_t>(it - _blocks.begin());
    }

    // Joins the small block `b` with a neighbour when the two fit in one; drops it when empty.
    bool MergeAround(std::size_t b) {
        if (_blocks.size() == 1) {
            return false;
        }
        if (_blocks[b].empty()) {
            _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(b));
            return true;
        }
        const std::size_t left = b + 1 < _blocks.size() ? b : b - 1;
        std::vector<Key>& into = _blocks[left];
        std::vector<Key>& from = _blocks[left + 1];
        if (into.size() + from.size() > kMaxBlock) {
            return false;
        }
        into.insert(into.end(), from.begin(), from.end());
        _blocks.erase(_blocks.begin() + static_cast<std::ptrdiff_t>(left) + 1);
        return true;
    }

    // The Fenwick tree over block sizes: _sizes[i] covers blocks (i - lowbit(i), i], 1-based.
    void RebuildSizes() {
        _sizes.assign(_blocks.size() + 1, 0);
        for (std::size_t i = 1; i <= _blocks.size(); ++i) {
            _sizes[i] += _blocks[i - 1].size();
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= _blocks.size()) {
                _sizes[parent] += _sizes[i];
            }
        }
    }

    void AddSize(std::size_t block, long delta) {
        for (std::size_t i = block + 1; i <= _blocks.size(); i += i & (~i + 1)) {
            _sizes[i] = static_cast<std::size_t>(static_cast<long>(_sizes[i]) + delta);
        }
    }

    // Keys in the blocks before `block`.
    std::size_t SizeBefore(std::size_t block) const {
        std::size_t sum = 0;
        for (std::size_t i = block; i > 0; i -= i & (~i + 1)) {
            sum += _sizes[i];
        }
        return sum;
    }

    std::vector<std::vector<Key>> _blocks;
    std::vector<std::size_t> _sizes;
    std::size_t _size = 0;
    Less _less;
};

}  // namespace deepvein::backend
