/*
 * Holds one done flag per tutorial step and switches screen elements on as the tap count grows.
 * Initialize takes the flags from the save, InitializeCanvas applies them to the screen, AddTap
 * sets more of them, and Sync writes them back out. A flag that AddTap has set is not cleared by
 * later taps, even if the count were to fall.
 */
#include "game/tutorials/Tutorial.h"

#include "engine/scene/Node.h"
#include "game/core/BottomBarReveal.h"

namespace deepvein {

void Tutorial::Initialize(const protocol::TutorialSync& tutorial, TapCount taps) {
    _taps = std::move(taps);
    // The order must follow EnumTutorial, because the enum value is the index into _done; Sync
    // unpacks the same order by hand.
    _done = {tutorial.MinersBtn, tutorial.ToolsBtn,   tutorial.QuestBtn,    tutorial.ShopBtn,
             tutorial.GemBar,    tutorial.BonusesBtn, tutorial.StatisticBtn};
}

protocol::TutorialSync Tutorial::Sync() const {
    protocol::TutorialSync sync;
    sync.MinersBtn = _done[0];
    sync.ToolsBtn = _done[1];
    sync.QuestBtn = _done[2];
    sync.ShopBtn = _done[3];
    sync.GemBar = _done[4];
    sync.BonusesBtn = _done[5];
    sync.StatisticBtn = _done[6];
    return sync;
}

void Tutorial::InitializeCanvas(IBottomBarReveal& canvas) {
    _canvas = &canvas;
    for (int i = 0; i < kTutorialSteps; ++i) {
        Show(static_cast<EnumTutorial>(i), _done[static_cast<std::size_t>(i)]);
    }
}

void Tutorial::AddTap() {
    // With no counter supplied the count is 0, so only thresholds of 0 or less complete.
    const std::int64_t taps = _taps ? _taps() : 0;
    for (int i = 0; i < kTutorialSteps; ++i) {
        const auto step = static_cast<EnumTutorial>(i);
        bool& done = _done[static_cast<std::size_t>(i)];
        // The steps are tested independently, not as a chain: with MinersValue 10 and ToolsValue
        // 5, the fifth tap completes ToolsBtn while MinersBtn still waits. One call can complete
        // several steps.
        if (!done && taps >= Threshold(step)) {
            Show(step, true);
            // Set even when no canvas is attached and Show did nothing; InitializeCanvas catches
            // up from the flag later.
            done = true;
        }
    }
}

std::int64_t Tutorial::Threshold(EnumTutorial step) const {
    switch (step) {
        case EnumTutorial::MinersBtn:
            return _settings.MinersValue;
        case EnumTutorial::ToolsBtn:
            return _settings.ToolsValue;
        case EnumTutorial::QuestBtn:
            return _settings.QuestValue;
        case EnumTutorial::ShopBtn:
            return _settings.ShopValue;
        case EnumTutorial::GemBar:
            return _settings.GemsValue;
        case EnumTutorial::BonusesBtn:
            return _settings.BonusesValue;
        case EnumTutorial::StatisticBtn:
            return _settings.StatisticValue;
    }
    // Reached only for a value outside the enumerators, which the loop in AddTap does not produce.
    return 0;
}

void Tutorial::Show(EnumTutorial step, bool isActive) {
    if (_canvas == nullptr) {
        return;
    }
    switch (step) {
        case EnumTutorial::MinersBtn:
            // The miners step also brings in the whole bottom bar. GameCanvas's template puts the
            // tools, quest and shop buttons inside that bar, so if one of them is completed
            // earlier it stays unseen until this step.
            _canvas->RevealBottomBar(isActive);
            _canvas->MinersBtn().SetActive(isActive);
            break;
        case EnumTutorial::ToolsBtn:
            _canvas->ToolsBtn().SetActive(isActive);
            break;
        case EnumTutorial::QuestBtn:
            _canvas->QuestBtn().SetActive(isActive);
            break;
        case EnumTutorial::ShopBtn:
            _canvas->ShopBtn().SetActive(isActive);
            break;
        case EnumTutorial::GemBar:
            _canvas->GemBar().SetActive(isActive);
            break;
        case EnumTutorial::BonusesBtn:
            _canvas->BonusesBtn().SetActive(isActive);
            break;
        case EnumTutorial::StatisticBtn:
            _canvas->StatisticBtn().SetActive(isActive);
            break;
    }
}

}  // namespace deepvein
