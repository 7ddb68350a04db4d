/*
 * Suspends for the given time, then logs and runs the callback, which may be empty.
 */
#include "framework/CoroutineManager.h"

#include "platform/engine/Debug.h"

engine::Routine CoroutineManager::CheckAndTimeOut(float seconds, std::function<void()> callback) {
    co_await engine::WaitForSeconds(seconds);
    engine::Debug::Log("==========> Timed Out");
    if (callback) callback();
}
