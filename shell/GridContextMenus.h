#pragma once
// The programme grid's pop-up menus: the programme commands in the
// programme mode, the encyclopedia commands in the encyclopedia modes.
// Texts are Windows-1251 with the mnemonic marked by "&".

#include <vector>

#include "shell/MainMenu.h"

const std::vector<MenuItem>& ProgrammeContextMenu();
const std::vector<MenuItem>& CatalogueContextMenu();
