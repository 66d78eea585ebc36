#ifndef VIREO_RUR_RURUNICODECOLLATION_H
#define VIREO_RUR_RURUNICODECOLLATION_H

#include <string>

#include <unicode/ucol.h>

#include "RUR/ICollation.h"
#include "RUR/RURCollatingSequence.h"

namespace Vireo
{
namespace RUR
{
    // The language-aware collation: comparisons, hashes, sort keys and LIKE
    // follow ICU's rules for the sequence's locale and options. Immutable;
    // every object it makes opens an ICU collator of its own, once, through
    // CreateCollator, so that all of them agree.
    class RURUnicodeCollation : public ICollation
    {
    public:
        explicit RURUnicodeCollation(RURCollatingSequence in_collatingSequence);

        ~RURUnicodeCollation() override;

        // The same kind and every field of the sequence equal.
        bool IsEqual(const ICollation& in_other) const override;

        const Support::vireo_wstring& GetCollationName() const override;

        const Support::ZUZGuid& GetTypeID() const override;

        Support::AutoPtr<ICollator> CreateCollator(Support::EncodingType in_encoding) const override;

        // A bad escape is refused here: "InvalidEscapeChar" or
        // "InvalidEscapeSequence". A non-null escape of length 0 is bad.
        Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(const void* in_pattern,
                                                         vireo_uint32 in_patternLength,
                                                         const void* in_escape,
                                                         vireo_uint32 in_escapeLength,
                                                         Support::EncodingType in_encoding) const override;

        Support::AutoPtr<Support::IHasher> CreateHasher(Support::EncodingType in_encoding) const override;

        Support::AutoPtr<Support::ISortKeyGetter> CreateSortKeyGetter(
            Support::EncodingType in_encoding) const override;

        // False: an ICU sort key cannot be turned back into its value.
        bool CanConstructOriginalKey(IConnection& in_connection, IColumn& in_column) const override;

        const RURCollatingSequence& GetCollatingSequence() const;

        // The ICU locale identifier, such as "de_DE@collation=phonebook". The
        // language must not be empty (an assertion).
        static std::string CreateUnicodeLocaleString(const RURCollatingSequence& in_collatingSequence);

        // The collation name, such as "standard_en_US_CI_AS_HI".
        static Support::vireo_wstring CreateUnicodeCollationString(
            const RURCollatingSequence& in_collatingSequence);

        // A new ICU collator for the locale, configured from the sequence;
        // the caller closes it. The encoding is not used.
        static UCollator* CreateCollator(const RURCollatingSequence& in_collatingSequence,
                                         Support::EncodingType in_encoding, const char* in_locale);

        // After an ICU call: out of memory throws std::bad_alloc, a failure
        // "ICUError" with the function and status names; a warning is traced.
        static void CheckICUStatus(const char* in_function, UErrorCode in_status);

    private:
        const RURCollatingSequence m_collatingSequence;

        const Support::vireo_wstring m_collationName;
    };
}
}

#endif
