#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "engine/core/LiveList.h"

namespace deepvein::engine {
namespace {

// A member that remembers where the list placed it, as the scene's components do.
struct Member {
    int id = 0;
    std::size_t position = 0;
};

void Place(Member*& member, std::size_t position) {
    member->position = position;
}

std::vector<int> Visited(LiveList<Member*>& list) {
    std::vector<int> ids;
    list.ForEach([&](Member& member) { ids.push_back(member.id); });
    return ids;
}

TEST(LiveListTest, ChangesDuringAWalkShowFromTheNextWalk) {
    Member a{1}, b{2}, c{3}, d{4};
    LiveList<Member*> list;
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);
    std::vector<int> seen;
    list.ForEach([&](Member& member) {
        seen.push_back(member.id);
        if (member.id == 1) {
            list.Remove(&b);  // skipped at once
            list.Add(&d);     // waits for the next walk
            EXPECT_EQ(list.Size(), 3u);
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(Visited(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(list.Items().size(), 3u);
}

TEST(LiveListTest, PositionsFromAddHoldUntilHolesCloseAndThePlaceHookFollows) {
    Member a{1}, b{2}, c{3}, d{4};
    LiveList<Member*> list(&Place);
    a.position = list.Add(&a);
    b.position = list.Add(&b);
    list.ForEach([&](Member& member) {
        if (member.id == 1) {
            c.position = list.Add(&c);
            d.position = list.Add(&d);
            list.RemoveAt(d.position);  // a joiner may leave before it is let in
            list.RemoveAt(a.position);
        }
    });
    EXPECT_EQ(Visited(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(b.position, 0u);
    EXPECT_EQ(c.position, 1u);

    list.RemoveAt(b.position);  // the hole stays until Compact
    EXPECT_EQ(list.Items().size(), 2u);
    list.Compact();
    EXPECT_EQ(list.Items(), (std::vector<Member*>{&c}));
    EXPECT_EQ(c.position, 0u);
}

TEST(LiveListTest, AVisitThatThrowsStillEndsTheWalk) {
    Member a{1}, b{2}, c{3};
    LiveList<Member*> list;
    list.Add(&a);
    list.Add(&b);
    EXPECT_THROW(list.ForEach([&](Member& member) {
        list.Remove(&b);
        list.Add(&c);
        if (member.id == 1) {
            throw std::runtime_error("visit failed");
        }
    }),
                 std::runtime_error);

    EXPECT_EQ(list.Items(), (std::vector<Member*>{&a, &c}));  // compacted, the joiner let in
    list.Remove(&a);                                          // closes at once: no walk is left
    EXPECT_EQ(list.Items(), (std::vector<Member*>{&c}));
}

}  // namespace
}  // namespace deepvein::engine
