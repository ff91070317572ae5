#pragma once
// What the browser build asks of its page (web build only): the address the
// portal is chosen by, the network state, the canvas, and the save storage.
#include <string>

namespace Engine::Platform::WebPage {

// The top-level page's address; inside a frame of another origin, where the
// top page cannot be read, the address that embedded the game (the
// referrer); the game's own address when neither is known.
std::string HostPageUrl();
// navigator.onLine.
bool OnLine();
// The canvas's size in CSS pixels: the page's viewport, which it fills (the
// drawable is this × devicePixelRatio).
void CanvasCssSize(int& width, int& height);
double DevicePixelRatio();

// The saves folder is the page's IndexedDB, loaded before the game starts.
// True once the load finished (well or not).
bool StorageLoaded();
// True when the load failed: nothing is written back this run, so saves the
// browser still holds are never replaced by an empty folder.
bool StorageLoadFailed();
// Copies the saves folder to IndexedDB, one copy at a time; calls made during
// a copy bring one more copy after it. The page also asks for one on pagehide.
void RequestStorageCopy();

// The mean and count of frame steps so far, for the page (milliseconds).
void RecordFrameStep(double milliseconds);

}  // namespace Engine::Platform::WebPage
