#pragma once
// The version information box (dialog template 100), run modally.

void RunAboutBox();
