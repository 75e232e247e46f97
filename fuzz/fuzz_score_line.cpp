// A line of "korvellaFree.sav": the record reads back as itself or as the empty record, and the
// delimiter split takes any text.
#include "FuzzWorld.h"

#include "daily/Score.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Score record(text);
    if (record.isValid()) {
        FUZZ_CHECK(record.moves >= 0 && record.score >= 0 && record.time >= 0, text);
        const Score again(record.toString());
        FUZZ_CHECK(again.challengeIndex == record.challengeIndex && again.score == record.score &&
                       again.moves == record.moves && again.time == record.time,
                   text);
    } else {
        FUZZ_CHECK(record.challengeIndex == -1, text);
    }
    Score::explode(text, size > 0 ? char(data[0]) : '-');
    Score::explode(text, '-');
    return 0;
}
