#pragma once
// Every manager class, for code that needs their complete types.
#include "framework/core/GameManager.h"
#include "framework/net/NativeManager.h"
#include "framework/net/NetworkManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/SceneManager.h"
#include "framework/resources/SoundManager.h"
#include "framework/script/LuaManager.h"
#include "framework/services/MultiThreadManager.h"
#include "framework/services/ObjectPoolManager.h"
#include "framework/services/ThreadManager.h"
#include "framework/services/TimerManager.h"
#include "framework/services/UpdateManager.h"
