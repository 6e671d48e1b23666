#pragma once

#include <emscripten/val.h>

// The platform's warning sound on the web: a short tone through Web Audio.
// Browsers let a page make sound only after the user has pressed a key or
// clicked on it; before that, or where there is no Web Audio, it is
// silent.
class WarningTone
{
public:
    void play();

private:
    emscripten::val m_audio = emscripten::val::undefined();
};
