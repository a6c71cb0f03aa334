#pragma once
// The program's message box. Every error, question and notice of the model
// goes through ShowMessageBox; the window layer installs the real dialog at
// start-up, tests install a recorder.

#include <functional>
#include <string>

// Standard message-box styles and button results, as the callers use them.
inline constexpr unsigned kMbOk = 0x00;
inline constexpr unsigned kMbOkCancel = 0x01;
inline constexpr unsigned kMbYesNoCancel = 0x03;
inline constexpr unsigned kMbYesNo = 0x04;
inline constexpr unsigned kMbRetryCancel = 0x05;
inline constexpr unsigned kMbIconStop = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdRetry = 4;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Text in Windows-1251, the style flags; returns the button identifier.
using MessageBoxHandler = std::function<int(const std::string& text, unsigned style)>;

// Replaces the handler; an empty handler restores the default, which writes
// the text to the standard error stream and answers as a closed box would.
void InstallMessageBoxHandler(MessageBoxHandler handler);

int ShowMessageBox(const std::string& text, unsigned style);
