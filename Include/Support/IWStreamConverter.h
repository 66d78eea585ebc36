#ifndef VIREO_SUPPORT_IWSTREAMCONVERTER_H
#define VIREO_SUPPORT_IWSTREAMCONVERTER_H

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    // Converts text between two encodings with the source and the target
    // replaced independently: whatever belongs between two targets (part of a
    // character) is carried, so consecutive targets receive exactly the text
    // one large target would have received.
    //
    // Use: SetSource with the whole value (VIREO_NTS allowed), then for each
    // part SetTarget and Convert(true); HasTargetDataLeft() afterwards tells
    // whether the value was truncated. To measure without keeping the text,
    // call Convert(false) on scratch targets until it returns -1, then
    // Convert(true) once more.
    //
    // Without NUL termination every target is filled to its last byte and a
    // character may be split between two targets. With it, every target ends
    // on a whole character followed by one zero code unit (not counted), and
    // a target shorter than one code unit receives nothing at all.
    class IWStreamConverter
    {
    public:
        virtual ~IWStreamConverter() {}

        // Replaces the source; returns the length taken in bytes.
        virtual vireo_int32 SetSource(const unsigned char* in_buffer, vireo_int32 in_length) = 0;

        // Replaces the target; returns the length taken in bytes.
        virtual vireo_int32 SetTarget(unsigned char* in_buffer, vireo_int32 in_length) = 0;

        // Whether this converter converts between exactly these encodings
        // (the NUL-terminate flag is not compared).
        virtual bool CanConvert(EncodingType in_source, EncodingType in_target) = 0;

        // The bytes written into the current target (terminator excluded),
        // or -1 when, without flushing, the source is used up and the target
        // could take more.
        virtual vireo_int32 Convert(bool in_flush) = 0;

        // True when text is left that the current target could not take.
        virtual bool HasTargetDataLeft() = 0;

        // Back to the state after construction, for the next value.
        virtual void ReInitialize() = 0;

        // Whether source bytes are held that only a flush can convert.
        virtual bool HasUnflushedData() const
        {
            return false;
        }
    };
}
}

#endif
