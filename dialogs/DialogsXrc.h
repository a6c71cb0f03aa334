#pragma once
// The layouts of this folder (xrc/*.xrc), compiled in by the build.

void LoadDialogsXrc();
