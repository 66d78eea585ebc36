#ifndef VIREO_SUPPORT_RIGHTTRIMMER_H
#define VIREO_SUPPORT_RIGHTTRIMMER_H

#include <utility>

#include "Support/EncodingInfo.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace Support
{
    class SqlData;

    // Cuts encoded text back to its last character that is neither a space
    // nor a tab, so values compare and hash as if trailing blanks were absent.
    class RightTrimmer
    {
    public:
        // The trimmed bytes and their length in bytes.
        typedef std::pair<const unsigned char*, vireo_uint32> Result;

        virtual ~RightTrimmer();

        // In-place trimmers return the caller's own bytes; copying trimmers
        // return their own buffer, valid until the next call on the same
        // trimmer (so one thread at a time).
        virtual Result RightTrim(const unsigned char* in_data, vireo_uint32 in_length) = 0;

        // A NULL value gives (null, 0).
        Result RightTrim(SqlData& in_data);

        // A new trimmer for the encoding, owned by the caller.
        static RightTrimmer* CreateRightTrimmer(EncodingType in_encoding);

        // Whether the encoding's trimmer cuts whole code units of the bytes
        // given, a space or a tab each: then no byte outside 0x00, 0x09 and
        // 0x20 belongs to a unit it cuts.
        static bool TrimsInPlace(EncodingType in_encoding);
    };
}
}

#endif
