#pragma once
// The engine: scene objects, components and hooks, scenes, time, routines, resources,
// preferences, input, screen, application facts and the log.
#include "platform/engine/Action.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/UpwardCall.h"

namespace Engine {
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent) {
    GameObject* root = Instantiate(prefab, parent);
    return root ? root->GetComponent<T>() : nullptr;
}
}  // namespace Engine
