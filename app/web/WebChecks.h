#pragma once
// The browser test's handles on the running game (web build only). The page
// calls the exported WebCheck_* functions; each answers with a "[WebCheck] ..."
// console line a frame or more later. They do nothing unless the game's own
// address asks for them with "webcheck=1".
void RegisterWebChecks();
