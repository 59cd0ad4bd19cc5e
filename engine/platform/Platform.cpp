/*
 * Screens web addresses before the system's handler sees them, and hands the game's reload request
 * to the loop. OpenUrl runs IsOpenableAddress first, then gives the opener its own copy of the
 * address; either failure is logged with the address passed through Printable. The constructor
 * takes over the clipboard and the opener, which later calls dereference without a check, so both
 * must be non-null.
 */
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <utility>

#include "engine/core/EngineLog.h"

namespace deepvein::engine {
namespace {

// The casts are needed because std::tolower is undefined for negative values other than EOF, which
// a plain char can hold.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The address as a log line may show it: no line breaks or other controls from outside.
std::string Printable(std::string_view url) {
    std::string shown(url.substr(0, 200));
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)); }, '?');
    return shown;
}

}  // namespace

Platform::Platform(AppInfo app, std::string deviceLanguage, std::unique_ptr<Clipboard> clipboard,
                   std::unique_ptr<UrlOpener> urlOpener)
    : _app(std::move(app)),
      _deviceLanguage(std::move(deviceLanguage)),
      _clipboard(std::move(clipboard)),
      _urlOpener(std::move(urlOpener)) {
    assert(_clipboard && _urlOpener);
}

bool Platform::IsOpenableAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow, and nothing a handler could split or misread: spaces and controls.
    bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        // Compared unsigned, so UTF-8 bytes from 0x80 up pass; as negative chars they would count
        // as below 0x20.
        return byte <= 0x20 || byte == 0x7F;
    });
    return plain && !rest.empty() && rest.front() != '/';
}

bool Platform::OpenUrl(std::string_view url) {
    if (!IsOpenableAddress(url)) {
        EngineLog::Warning("Refused to open \"" + Printable(url) +
                           "\": not an http or https address");
        return false;
    }
    std::string error;
    if (!_urlOpener->Open(std::string(url), error)) {
        EngineLog::Error("Could not open \"" + Printable(url) + "\": " + error);
        return false;
    }
    return true;
}

bool Platform::TakeSceneReloadRequest() {
    // Reads and clears in one step, so several requests made before one read cause a single
    // reload.
    return std::exchange(_sceneReloadRequested, false);
}

}  // namespace deepvein::engine
