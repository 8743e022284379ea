#pragma once
// The maker's details, shown on the title screen and in the about box.

constexpr const char* ProductName = "Vornask";
constexpr const char* MakerName = "Kelvadyne";
constexpr const char* MakerWebAddress = "https://www.kelvadyne.example";
constexpr const char* MakerMailAddress = "info@kelvadyne.example";
constexpr const char* MailSubject = "Vornask info";
