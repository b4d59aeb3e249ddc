// The device and cloud records as the store holds them (scrambled, or plain
// JSON): a damaged one may only be refused, never half-read.

#include "FuzzInput.h"
#include "kit/save/CaesarCipher.h"
#include "platform/core/JsonText.h"
#include "progress/CloudData.h"
#include "progress/LocalData.h"
#include "progress/RecordJson.h"
#include "progress/Stowly.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace drovenne;
    const std::string text = fuzz::Text(data, size);
    // Each input is tried unscrambled and as it stands, so plain JSON reaches the readers too. The
    // try block sits inside the loop, so a refusal of the first form still lets the second run.
    for (const std::string& candidate : {pebblekit::CaesarCipher(text, -Stowly::cipherShiftValue), text}) {
        try {
            const nlohmann::json record = platform::ParseJsonText(candidate);
            if (!record.is_object()) {
                continue;
            }
            if (const auto local = record.find("localData"); local != record.end()) {
                // Writing the record back goes through what was read. An exception other than the
                // two caught below, such as the JSON library's own on invalid UTF-8, escapes and
                // counts as a crash.
                LocalData::FromJson(*local)->ToJson().dump();
            }
            if (const auto cloud = record.find("cloudData"); cloud != record.end()) {
                CloudData read = CloudData::FromJson(*cloud);
                read.Init();
                read.ToJson().dump();
            }
        } catch (const platform::JsonTextError&) {
        } catch (const RecordError&) {
        }
    }
    return 0;
}
