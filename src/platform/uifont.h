// The program's user-interface font: the windows ask for the usual Chinese
// UI fonts ("微软雅黑", "宋体" …); these are mapped to a CJK font installed
// here, which also becomes the application's font, so that Chinese text
// renders and the windows' layout fits it.
#pragma once

// Call once, after the QApplication is made and before any window.
void useChineseUiFont();
