#include "warningtone.h"

using emscripten::val;

void WarningTone::play()
{
    // The context is made on the first beep, which comes from a press of
    // "Ok": a context made at start would stay suspended.
    if (m_audio.isUndefined()) {
        const val context = val::global("AudioContext");
        if (context.isUndefined())
            return;
        m_audio = context.new_();
    }
    if (m_audio["state"].as<std::string>() == "suspended")
        m_audio.call<void>("resume");

    // 150 ms at 880 Hz, faded out so that it ends without a click.
    const double now = m_audio["currentTime"].as<double>();
    val tone = m_audio.call<val>("createOscillator");
    val loudness = m_audio.call<val>("createGain");
    tone["frequency"].set("value", 880);
    loudness["gain"].call<void>("setValueAtTime", 0.2, now);
    loudness["gain"].call<void>("exponentialRampToValueAtTime", 0.001, now + 0.15);
    tone.call<val>("connect", loudness).call<val>("connect", m_audio["destination"]);
    tone.call<void>("start", now);
    tone.call<void>("stop", now + 0.15);
}
