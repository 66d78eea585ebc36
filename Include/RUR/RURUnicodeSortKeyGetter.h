#ifndef VIREO_RUR_RURUNICODESORTKEYGETTER_H
#define VIREO_RUR_RURUNICODESORTKEYGETTER_H

#include <memory>

#include <unicode/ucol.h>
#include <unicode/unistr.h>

#include "RUR/RURCollatingSequence.h"
#include "Support/AutoPtr.h"
#include "Support/EncodingInfo.h"
#include "Support/ISortKeyGetter.h"
#include "Support/PlatformAbstraction/ICU/RightTrimmer.h"

namespace Vireo
{
namespace RUR
{
    // ICU sort keys of trimmed values: their memcmp order is the collator's
    // order. They cannot be turned back into the values, so RetrieveData
    // keeps the refusing default.
    class RURUnicodeSortKeyGetter : public Support::ISortKeyGetter
    {
    public:
        RURUnicodeSortKeyGetter(const RURCollatingSequence& in_collatingSequence,
                                Support::EncodingType in_encoding);

        ~RURUnicodeSortKeyGetter() override;

        // The bytes written; the caller's buffer must hold GetSortKeyLength.
        vireo_uint32 GetSortKey(const void* in_value, vireo_uint32 in_length, void* out_key,
                                vireo_uint32 in_keyLength) override;

        vireo_uint32 GetSortKeyLength(const void* in_value, vireo_uint32 in_length) override;

        // False for both properties; any other fails an assertion.
        bool GetSortKeyProperty(Support::SortKeyProperties in_property) override;

    private:
        RURUnicodeSortKeyGetter(const RURUnicodeSortKeyGetter&) = delete;
        RURUnicodeSortKeyGetter& operator=(const RURUnicodeSortKeyGetter&) = delete;

        // The trimmed value in UTF-16: in place for UTF-16LE, else converted.
        const UChar* Prepare(const void* in_value, vireo_uint32 in_length, vireo_int32& out_units);

        // Owned; closed with the getter.
        UCollator* m_collator;

        vireo_uint32 m_capacity;

        // Grown to exactly the longest key met, never shrunk.
        std::unique_ptr<uint8_t[]> m_keyBuffer;

        Support::AutoPtr<Support::RightTrimmer> m_trimmer;

        // Null for UTF-16LE.
        const char* m_converterName;

        // The converted value, reused.
        icu::UnicodeString m_converted;
    };
}
}

#endif
