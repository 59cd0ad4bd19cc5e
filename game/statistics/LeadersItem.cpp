#include "game/statistics/LeadersItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/kit/Layout.h"
#include "game/kit/UiKit.h"

namespace deepvein {
namespace {

constexpr float kPosWidth = 76.0f;
constexpr float kStatWidth = 150.0f;
constexpr float kPadding = 10.0f;
// The own row's background, a warm lift of the row colour.
constexpr engine::Color kCurrentPlayerBg{0.251f, 0.212f, 0.133f, 1.0f};  // #403622

// Another player's name as plain text: the text widget reads "<color=...>" as a colour tag, so
// the tag's opening bracket is swapped for a look-alike; control characters become spaces.
std::string PlainName(const std::string& name) {
    std::string plain;
    plain.reserve(name.size());
    for (const char c : name) {
        // Going byte by byte is sound for UTF-8: every byte of a multi-byte character is 0x80 or
        // above, so no test here matches inside one.
        if (c == '<') {
            plain += "\u2039";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            // The cast in the condition matters where char is signed: without it a byte such as
            // 0xE2 would be negative, count as below 0x20 and become a space.
            plain += ' ';
        } else {
            plain += c;
        }
    }
    return plain;
}

engine::Text& Cell(ui::Box box, std::string name, engine::TextAlignment alignment) {
    engine::Text& text =
        ui::Label(ui::Place(box, std::move(name)), {}, Theme::kSmallSize, Theme::kText, alignment);
    text.SetWrap(false);
    return text;
}

}  // namespace

LeadersItem& LeadersItem::Template(engine::Node& parent, std::size_t index, float top,
                                   float width) {
    engine::Node& row = ui::Place(ui::Box(parent, {0.0f, top, width, kHeight}),
                                  "LeadersItem" + std::to_string(index));
    Parts parts;
    parts.bg = &ui::Panel(row, Theme::kPanelInset, Theme::kButtonRadius);
    parts.bg->SetRaycastTarget(false);
    const auto [pos, name, stat] =
        ui::Row(ui::Box(row), {.padding = {kPadding, 0.0f}, .gap = Theme::kCaptionGap * 2.0f},
                {ui::Fixed(kPosWidth), ui::Flex(), ui::Fixed(kStatWidth)});
    parts.pos = &Cell(pos, "Pos", engine::TextAlignment::Left);
    parts.name = &Cell(name, "Name", engine::TextAlignment::Left);
    parts.name->SetMayBeCut(true);  // a name is the player's to choose, of any length
    parts.stat = &Cell(stat, "Stat", engine::TextAlignment::Right);
    parts.pos->SetBold(true);
    return row.AddComponent<LeadersItem>(parts);
}

void LeadersItem::Initialize(const std::string& pos, const std::string& name,
                             const std::string& stat, bool isCurrentPlayer) {
    // Colours are set here but not put back, so a row once marked as the player's own keeps that
    // look if it is initialized again for someone else.
    if (isCurrentPlayer) {
        for (engine::Text* text : {_parts.pos, _parts.name, _parts.stat}) {
            text->SetColor(_currentPlayer);
        }
        _parts.bg->SetColor(kCurrentPlayerBg);
    }
    _parts.pos->SetValue(pos);
    _parts.name->SetValue(PlainName(name));
    _parts.stat->SetValue(stat);
}

}  // namespace deepvein
