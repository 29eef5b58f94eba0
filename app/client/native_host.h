#pragma once
// The phone around the native layer in the headless client: the demo phone's
// device values (start-up derives the SDK's and the native layer's folders
// from the player's), the main run loop turned once a frame, the system
// alerts and the loading screen logged, and the end of the process as a quit.
#include <optional>
#include <string>

#include "headless_services.h"
#include "options.h"

namespace client {

// A new process's native layer on the client's folders, as this demo phone;
// a road's own SDK settings file (data/sdk/<road>.cfg) is chosen when there is one.
void UseNativeLayer(const Options& options, const DemoAccount& account);
// The demo wallet's merchant key in the phone's keychain: kept when one that
// signs is there, else made (RSA-1024) and stored. True when it made one.
bool UseDemoMerchantKey();
// The same on the engine's worker, stored when its result is delivered at the
// start of a frame (at the latest at quit); a key stored so is then read ahead.
void UseDemoMerchantKeyLater();
// The same, once, when the pay centre first reads the merchant key ahead (not at start).
void UseDemoMerchantKeyAtFirstPayment();
// The key to store for what the keychain holds: none when the held key still
// signs, else a new one (empty when none could be made). Any thread.
std::optional<std::string> DemoMerchantKeyToStore(const std::optional<std::string>& held);
// The object whose behaviour turns the main run loop every frame.
void CreateNativeRunLoop();
// Waits for the native layer's background work; drops what it holds.
void StopNativeLayer();

}  // namespace client
