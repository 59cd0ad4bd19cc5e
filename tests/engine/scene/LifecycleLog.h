/*
 * Records a component's callbacks as text in a vector owned by the test, so several components can
 * share one log and their relative order can be compared as a whole.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace deepvein::engine::testing {

// A component that writes every lifecycle callback it gets as "<label>.<Callback>".
class LifecycleLog : public Component {
public:
    LifecycleLog(std::vector<std::string>& log, std::string label)
        : _log(log), _label(std::move(label)) {}

    // Off by default, so that running a frame adds no step lines to logs that tests compare in
    // full.
    bool logSteps = false;  // FixedUpdate and Update too

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override {
        if (logSteps) {
            Write("FixedUpdate");
        }
    }
    void Update() override {
        if (logSteps) {
            Write("Update");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }

private:
    void Write(const char* what) { _log.push_back(_label + "." + what); }

    // Held by reference: the vector must outlive the component, which still writes OnDisable and
    // OnDestroy while it is torn down.
    std::vector<std::string>& _log;
    std::string _label;
};

}  // namespace deepvein::engine::testing
