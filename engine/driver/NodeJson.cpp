/*
 * Describes scene nodes as JSON at two levels of detail. DescribeNode gives one node with its
 * geometry, component types and widget values, asking for each known widget in turn; DescribeTree
 * gives a short form and calls itself for the children.
 */
#include "engine/driver/NodeJson.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace deepvein::engine {
namespace {

// "deepvein::engine::Button" -> "Button": what a reader of the tree wants to see.
std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    // The demangled name is allocated with malloc, so it has to be released with free. On failure
    // the pointer is null and the raw name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : mangled;
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

// "active" is the node's own flag, while "visible" also needs active ancestors and an alpha above
// zero, so a node can be active and yet not visible.
nlohmann::json DescribeNode(const Node& node) {
    const Rect rect = node.WorldRect();
    nlohmann::json json = {
        {"path", node.Path()},
        {"name", node.Name()},
        {"tag", node.Tag()},
        {"active", node.ActiveSelf()},
        {"visible", node.ActiveInHierarchy() && node.WorldAlpha() > 0.0f},
        {"rect", {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}}},
    };
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : node.Components()) {
        components.push_back(TypeName(*component));
    }
    json["components"] = components;
    if (const auto* text = node.GetComponent<Text>()) {
        json["text"] = text->DisplayedText();
        json["rawText"] = text->Value();
        json["colour"] = text->GetColor().ToHexRgba();
    }
    // A text's colour takes precedence: on a node with both widgets, the image adds its sprite and
    // fill but leaves "colour" alone.
    if (const auto* image = node.GetComponent<Image>()) {
        json["sprite"] = image->Sprite();
        json["fill"] = image->FillAmount();
        if (!json.contains("colour")) {
            json["colour"] = image->GetColor().ToHexRgba();
        }
    }
    if (const auto* slider = node.GetComponent<Slider>()) {
        json["value"] = slider->Value();
    }
    // Shares the "value" key with the slider and runs later, so it would win on a node that had
    // both.
    if (const auto* field = node.GetComponent<InputField>()) {
        json["value"] = field->ShownValue();
    }
    if (const auto* button = node.GetComponent<Button>()) {
        json["interactable"] = button->Interactable();
    }
    return json;
}

nlohmann::json DescribeTree(const Node& node) {
    nlohmann::json json = {{"name", node.Name()}, {"active", node.ActiveSelf()}};
    if (const auto* text = node.GetComponent<Text>()) {
        json["text"] = text->DisplayedText();
    }
    // Leaves get no "children" key, which keeps large trees short.
    if (node.ChildCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (const auto& child : node.Children()) {
            children.push_back(DescribeTree(*child));
        }
        json["children"] = children;
    }
    return json;
}

}  // namespace deepvein::engine
