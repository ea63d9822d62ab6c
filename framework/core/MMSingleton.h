#pragma once
// Component singleton base (usage: class MainLoading : public MMSingleton<MainLoading>).
#include "framework/core/SingletonComponent.h"

struct MMSingletonTag {};

template <class T>
class MMSingleton : public Tollvik::Core::SingletonComponent<T, MMSingletonTag> {};
