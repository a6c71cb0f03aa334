#pragma once
// The layouts of the print windows (xrc/*.xrc), compiled in by the build.

void LoadPrintingXrc();
