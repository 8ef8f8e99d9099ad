#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/lists.h"

namespace sixfold {

/// A component that is on a list of its kind while it runs, so that drawing need not search the scene.
template <class T> class Listed : public Component {
public:
    /// In the order they were enabled.
    static const std::vector<T*>& Running() { return list_; }
    static T* FirstRunning() { return list_.empty() ? nullptr : list_.front(); }

protected:
    void OnEnable() override { list_.push_back(static_cast<T*>(this)); }
    void OnDisable() override { RemoveFirst(list_, static_cast<T*>(this)); }

private:
    static inline std::vector<T*> list_;
};

} // namespace sixfold
