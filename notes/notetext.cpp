/*
 * Turns counts of notes into French phrases, pairing each count with the value at the same index
 * of noteValues.
 */
#include "notetext.h"

#include "amounttext.h"
#include "texts.h"

namespace notetext {

namespace {

std::string joined(const NoteCounts &counts, bool withZeros)
{
    std::string text;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0 && !withZeros)
            continue;
        // Tests the text rather than the index, since leading zeros may have been skipped: 0, 1,
        // 1, 0 gives "1 billet de 50 euros, 1 billet de 20 euros".
        if (!text.empty())
            text += texts::noteSeparator;
        text += notes(counts[i], noteValues[i]);
    }
    return text;
}

} // namespace

std::string notes(Amount count, Amount value)
{
    return amount::toText(count) + std::string(count > 1 ? texts::severalNotes : texts::oneNote) + amount::toText(value)
           + std::string(texts::euros);
}

std::string notesPaid(const NoteCounts &counts)
{
    const std::string text = joined(counts, false);
    // Without zeros, joined comes back empty only when no count differs from 0.
    return text.empty() ? std::string(texts::noNote) : text;
}

std::string everyNote(const NoteCounts &counts) { return joined(counts, true); }

} // namespace notetext
