#pragma once
// The two ways a screen shows a toast, named for what they take: a text as it
// stands, or a key of the text table (its text in the player's language).
// Mixing the two up shows a key where a text was meant, or looks a text up.
#include <string>
#include <string_view>

// How long a toast stays fully visible: the scene's short, medium and long times.
enum class ToastStay { Short, Medium, Long };

void ToastText(const std::string& text, ToastStay stay = ToastStay::Short);
void ToastText(const std::string& text, float seconds);
void ToastKey(std::string_view key, ToastStay stay = ToastStay::Short);
void ToastKey(std::string_view key, float seconds);
