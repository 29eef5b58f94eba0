#pragma once
// The shared callback types without arguments and without result: CallFunc
// for named timers, FCallBack for delayed calls and other one-shot callbacks.
#include <functional>

using CallFunc = std::function<void()>;
using FCallBack = std::function<void()>;
