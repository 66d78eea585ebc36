/*
 * Describes a Unicode collation through a RURCollatingSequence and turns that description into
 * working ICU objects. The collation object itself holds the sequence and a name derived from it;
 * its Create methods pass the sequence to new collators, hashers, LIKE matchers and sort key
 * getters. The static CreateCollator opens an ICU collator for a locale string and applies the
 * options to it in a fixed order, since later steps build on the strength chosen first.
 * CheckICUStatus is the shared place where an ICU status becomes an exception or a trace line.
 */
#include "RUR/RURUnicodeCollation.h"

#include <memory>
#include <vector>

#include "RUR/RURExtCollationTypeTable.h"
#include "RUR/RURUnicodeCollator.h"
#include "RUR/RURUnicodeHasher.h"
#include "RUR/RURUnicodeLikeHelper.h"
#include "RUR/RURUnicodeLikeMatcher.h"
#include "RUR/RURUnicodeSortKeyGetter.h"
#include "Support/SupportException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace RUR
{
    namespace
    {
        // 4F5771D3-B27E-4B59-B12A-9E1BAACB67F6
        const unsigned char UNICODE_TYPE_ID_DATA4[8] = { 0xB1, 0x2A, 0x9E, 0x1B, 0xAA, 0xCB, 0x67, 0xF6 };
        // IsEqual relies on this ID to recognise its own class before it casts, so no other
        // ICollation class may return the same value.
        const ZUZGuid g_rurCollationTypeID(0x4F5771D3, 0xB27E, 0x4B59, UNICODE_TYPE_ID_DATA4);

        // Upper bound for the checks before a table lookup. A collation type added behind this one
        // must move the bound, or its name becomes UNKNOWN and the locale string gets no collation
        // keyword.
        const vireo_uint32 LAST_COLLATION_TYPE = RUR_COLLATION_ZHUYIN;

        // Lets a unique_ptr own the collator while it is being set up, so that a throwing option
        // closes it.
        struct CollatorCloser
        {
            void operator()(UCollator* in_collator) const
            {
                ucol_close(in_collator);
            }
        };

        void SetCollatorAttribute(UCollator* in_collator, UColAttribute in_attribute,
                          UColAttributeValue in_value)
        {
            // ICU functions do nothing when they are handed a status that already holds a failure,
            // so each call starts from U_ZERO_ERROR.
            UErrorCode status = U_ZERO_ERROR;
            ucol_setAttribute(in_collator, in_attribute, in_value, &status);
            RURUnicodeCollation::CheckICUStatus("ucol_setAttribute", status);
        }

        // Case and accents, then the levels beyond; a later strength replaces
        // an earlier one (the case level stays on).
        void SetCollatorStrength(UCollator* in_collator, const RURCollatingSequence& in_sequence)
        {
            if (in_sequence.m_isCaseSensitive && in_sequence.m_isAccentSensitive)
            {
                // Tertiary strength weighs base letters, accents and case.
                ucol_setStrength(in_collator, UCOL_TERTIARY);
            }
            else if (in_sequence.m_isCaseSensitive)
            {
                // Case counts, accents do not.
                ucol_setStrength(in_collator, UCOL_PRIMARY);
                // Primary strength alone would also drop case. The case level adds it back without
                // the accents: "role" and "Role" differ, while "role" and "rôle" are equal.
                SetCollatorAttribute(in_collator, UCOL_CASE_LEVEL, UCOL_ON);
            }
            else
            {
                // Without case the choice is between accents (secondary) and base letters alone
                // (primary). Secondary tells "a" from "á" but not from "A".
                ucol_setStrength(in_collator,
                                 in_sequence.m_isAccentSensitive ? UCOL_SECONDARY : UCOL_PRIMARY);
            }
            if (in_sequence.m_isHiraganaSensitive)
            {
                ucol_setStrength(in_collator, UCOL_QUATERNARY);
            }
            if (in_sequence.m_isIdentical)
            {
                // Identical is the highest strength and has to be set last, or the quaternary step
                // above would lower it again.
                ucol_setStrength(in_collator, UCOL_IDENTICAL);
            }
        }

        void SetCollatorCaseFirst(UCollator* in_collator, RURCaseFirst in_caseFirst)
        {
            // Any other value sets nothing and leaves the order of upper and lower case to the
            // locale.
            if (RUR_CASE_FIRST_LOWER == in_caseFirst)
            {
                SetCollatorAttribute(in_collator, UCOL_CASE_FIRST, UCOL_LOWER_FIRST);
            }
            else if (RUR_CASE_FIRST_UPPER == in_caseFirst)
            {
                SetCollatorAttribute(in_collator, UCOL_CASE_FIRST, UCOL_UPPER_FIRST);
            }
        }

        void SetCollatorAlternateHandling(UCollator* in_collator, const RURCollatingSequence& in_sequence)
        {
            switch (in_sequence.m_alternateHandling)
            {
            case RUR_ALTERNATE_NON_IGNORABLE:
                // Set explicitly because the rules of a locale may bring a different default.
                SetCollatorAttribute(in_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE);
                break;
            case RUR_ALTERNATE_IGNORE_PUNCT_BLANKED:
                // Below the quaternary strength the shifted characters are
                // not weighed at all.
                SetCollatorAttribute(in_collator, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED);
                break;
            case RUR_ALTERNATE_IGNORE_PUNCT_SHIFTED:
                SetCollatorAttribute(in_collator, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED);
                // Shifted characters are weighed on the fourth level, so the strength must reach
                // it. The two flags are tested because SetCollatorStrength has run before: with
                // identical, setting quaternary here would lower the strength, and with the
                // Hiragana flag it is already set.
                if (!in_sequence.m_isIdentical && !in_sequence.m_isHiraganaSensitive)
                {
                    ucol_setStrength(in_collator, UCOL_QUATERNARY);
                }
                break;
            default:
                break;
            }
        }

        void SetCollatorMaxVariable(UCollator* in_collator, RURMaxVariable in_maxVariable)
        {
            // The numeric value of the enum is the index, so the order here has to match
            // RURMaxVariable: 1 picks punctuation, for instance. A value of 4 or more sets
            // nothing; a negative one becomes a large unsigned number and is skipped too.
            static const UColReorderCode GROUPS[] = { UCOL_REORDER_CODE_SPACE,
                                                      UCOL_REORDER_CODE_PUNCTUATION,
                                                      UCOL_REORDER_CODE_SYMBOL,
                                                      UCOL_REORDER_CODE_CURRENCY };
            const vireo_uint32 index = static_cast<vireo_uint32>(in_maxVariable);
            if (index < sizeof(GROUPS) / sizeof(GROUPS[0]))
            {
                UErrorCode status = U_ZERO_ERROR;
                // The group matters under shifted handling, where it marks the last group of
                // characters that is treated as variable.
                ucol_setMaxVariable(in_collator, GROUPS[index], &status);
                RURUnicodeCollation::CheckICUStatus("ucol_setMaxVariable", status);
            }
        }

        void AppendIf(std::string& io_name, const char* in_part, bool in_condition)
        {
            if (in_condition)
            {
                io_name += in_part;
            }
        }
    }

    // The name is built from the member, since the parameter has been moved from by then. This
    // needs m_collatingSequence to be declared before m_collationName in the class.
    RURUnicodeCollation::RURUnicodeCollation(RURCollatingSequence in_collatingSequence) :
        m_collatingSequence(std::move(in_collatingSequence)),
        m_collationName(CreateUnicodeCollationString(m_collatingSequence))
    {
    }

    RURUnicodeCollation::~RURUnicodeCollation()
    {
    }

    bool RURUnicodeCollation::IsEqual(const ICollation& in_other) const
    {
        // The cast below is valid only for this class, so the type ID is compared first.
        if (!(in_other.GetTypeID() == g_rurCollationTypeID))
        {
            return false;
        }
        const RURCollatingSequence& other =
            static_cast<const RURUnicodeCollation&>(in_other).GetCollatingSequence();
        const RURCollatingSequence& mine = m_collatingSequence;
        // Compares the sequences field by field and not by name, because the name leaves details
        // out: m_maxVariable is not part of it, and an identical collation does not spell out its
        // case and accent flags. A new option in the sequence must be added here as well.
        return (mine.m_language == other.m_language) && (mine.m_country == other.m_country) &&
               (mine.m_variant == other.m_variant) &&
               (mine.m_collationType == other.m_collationType) &&
               (mine.m_alternateHandling == other.m_alternateHandling) &&
               (mine.m_maxVariable == other.m_maxVariable) &&
               (mine.m_caseFirst == other.m_caseFirst) &&
               (mine.m_isBackwardSecondary == other.m_isBackwardSecondary) &&
               (mine.m_isNormalized == other.m_isNormalized) &&
               (mine.m_isNumeric == other.m_isNumeric) &&
               (mine.m_isCaseSensitive == other.m_isCaseSensitive) &&
               (mine.m_isAccentSensitive == other.m_isAccentSensitive) &&
               (mine.m_isHiraganaSensitive == other.m_isHiraganaSensitive) &&
               (mine.m_isIdentical == other.m_isIdentical);
    }

    const vireo_wstring& RURUnicodeCollation::GetCollationName() const
    {
        return m_collationName;
    }

    const ZUZGuid& RURUnicodeCollation::GetTypeID() const
    {
        return g_rurCollationTypeID;
    }

    AutoPtr<ICollator> RURUnicodeCollation::CreateCollator(EncodingType in_encoding) const
    {
        return AutoPtr<ICollator>(new RURUnicodeCollator(m_collatingSequence, in_encoding));
    }

    AutoPtr<ILikeMatcher> RURUnicodeCollation::CreateLikeMatcher(const void* in_pattern,
                                                                 vireo_uint32 in_patternLength,
                                                                 const void* in_escape,
                                                                 vireo_uint32 in_escapeLength,
                                                                 EncodingType in_encoding) const
    {
        // A bad escape is refused here, before any matcher exists.
        LikeWildCardEntries entries;
        vireo_wstring processedPattern;
        RURUnicodeLikeHelper::ParsePatternAndEscapeStrings(in_pattern, in_patternLength, in_escape,
                                                           in_escapeLength, in_encoding, entries,
                                                           processedPattern);
        // The wildcards were located in the processed pattern, with its escapes removed, so the
        // entries fit this text and not the pattern the caller passed in.
        return AutoPtr<ILikeMatcher>(
            new RURUnicodeLikeMatcher(in_encoding, m_collatingSequence, processedPattern, entries));
    }

    AutoPtr<IHasher> RURUnicodeCollation::CreateHasher(EncodingType in_encoding) const
    {
        return AutoPtr<IHasher>(new RURUnicodeHasher(m_collatingSequence, in_encoding));
    }

    AutoPtr<ISortKeyGetter> RURUnicodeCollation::CreateSortKeyGetter(EncodingType in_encoding) const
    {
        return AutoPtr<ISortKeyGetter>(new RURUnicodeSortKeyGetter(m_collatingSequence, in_encoding));
    }

    bool RURUnicodeCollation::CanConstructOriginalKey(IConnection& /* in_connection */,
                                                      IColumn& /* in_column */) const
    {
        return false;
    }

    const RURCollatingSequence& RURUnicodeCollation::GetCollatingSequence() const
    {
        return m_collatingSequence;
    }

    // Builds the locale ID that ucol_open takes. Language "de" with country "AT" gives "de_AT",
    // and a non-standard collation type is appended as a keyword after "@". The language must not
    // be empty.
    std::string RURUnicodeCollation::CreateUnicodeLocaleString(
        const RURCollatingSequence& in_collatingSequence)
    {
        VIREO_ASSERT(!in_collatingSequence.m_language.empty());
        std::string locale = in_collatingSequence.m_language;
        if (!in_collatingSequence.m_country.empty())
        {
            locale += "_" + in_collatingSequence.m_country;
        }
        if (!in_collatingSequence.m_variant.empty())
        {
            locale += "_" + in_collatingSequence.m_variant;
        }
        // Standard (0) is the locale's own ordering.
        const vireo_uint32 type = static_cast<vireo_uint32>(in_collatingSequence.m_collationType);
        if ((0 < type) && (type <= LAST_COLLATION_TYPE))
        {
            locale += "@collation=" + RURExtCollationTypeTable::GetValue(in_collatingSequence.m_collationType);
        }
        return locale;
    }

    // Builds the readable name from the type, the locale parts and a suffix per option, in a fixed
    // order, so equal sequences get equal names. For "de", "AT", accents weighed, case and
    // Hiragana not, the name ends in "_de_AT_CI_AS_HI".
    vireo_wstring RURUnicodeCollation::CreateUnicodeCollationString(
        const RURCollatingSequence& in_collatingSequence)
    {
        const RURCollatingSequence& s = in_collatingSequence;
        const vireo_uint32 type = static_cast<vireo_uint32>(s.m_collationType);
        std::string name = (type <= LAST_COLLATION_TYPE) ? RURExtCollationTypeTable::GetValue(s.m_collationType)
                                                         : std::string("UNKNOWN");
        for (const std::string* part : { &s.m_language, &s.m_country, &s.m_variant })
        {
            if (!part->empty())
            {
                name += "_" + *part;
            }
        }
        // At identical strength the three sensitivities no longer decide anything, so one suffix
        // replaces them.
        if (s.m_isIdentical)
        {
            name += "_IDENT";
        }
        else
        {
            name += s.m_isCaseSensitive ? "_CS" : "_CI";
            name += s.m_isAccentSensitive ? "_AS" : "_AI";
            name += s.m_isHiraganaSensitive ? "_HS" : "_HI";
        }
        AppendIf(name, "_CFL", RUR_CASE_FIRST_LOWER == s.m_caseFirst);
        AppendIf(name, "_CFU", RUR_CASE_FIRST_UPPER == s.m_caseFirst);
        AppendIf(name, "_IPB", RUR_ALTERNATE_IGNORE_PUNCT_BLANKED == s.m_alternateHandling);
        AppendIf(name, "_IPS", RUR_ALTERNATE_IGNORE_PUNCT_SHIFTED == s.m_alternateHandling);
        AppendIf(name, "_CB", s.m_isBackwardSecondary);
        AppendIf(name, "_NFD", s.m_isNormalized);
        AppendIf(name, "_NUMERIC", s.m_isNumeric);
        return vireo_wstring(name.data(), static_cast<vireo_int32>(name.size()), ENC_UTF8);
    }

    // Returns a collator that the caller owns and must release with ucol_close. The encoding plays
    // no part in it.
    UCollator* RURUnicodeCollation::CreateCollator(const RURCollatingSequence& in_collatingSequence,
                                                   EncodingType /* in_encoding */,
                                                   const char* in_locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, CollatorCloser> collator(ucol_open(in_locale, &status));
        // Has to come before the options, which need an open collator.
        CheckICUStatus("ucol_open", status);
        // The strength goes first because the alternate handling may raise it afterwards.
        SetCollatorStrength(collator.get(), in_collatingSequence);
        SetCollatorCaseFirst(collator.get(), in_collatingSequence.m_caseFirst);
        SetCollatorAlternateHandling(collator.get(), in_collatingSequence);
        SetCollatorMaxVariable(collator.get(), in_collatingSequence.m_maxVariable);
        // This option and the two after it are switched on but never off: a cleared flag leaves
        // the locale's own setting, such as the backward accent order of fr_CA.
        if (in_collatingSequence.m_isBackwardSecondary)
        {
            SetCollatorAttribute(collator.get(), UCOL_FRENCH_COLLATION, UCOL_ON);
        }
        if (in_collatingSequence.m_isNumeric)
        {
            SetCollatorAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_ON);
        }
        if (in_collatingSequence.m_isNormalized)
        {
            SetCollatorAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON);
        }
        // Ownership leaves the unique_ptr only here, after the last call that can throw.
        return collator.release();
    }

    void RURUnicodeCollation::CheckICUStatus(const char* in_function, UErrorCode in_status)
    {
        // Tested before the general case, as U_FAILURE is true for this status too and it would
        // otherwise be reported as an ICU error.
        if (U_MEMORY_ALLOCATION_ERROR == in_status)
        {
            VIREO_THROW_BAD_ALLOC();
        }
        if (U_FAILURE(in_status))
        {
            std::vector<vireo_wstring> params;
            params.push_back(vireo_wstring(in_function, VIREO_NTS, ENC_UTF8));
            params.push_back(vireo_wstring(u_errorName(in_status), VIREO_NTS, ENC_UTF8));
            VIREO_THROW(SupportException(SupportError(VE_ERR_ICU), params));
        }
        // What is left here are warnings, for example that ucol_open fell back to default data for
        // a locale. They do not stop the caller and show up in the trace alone.
        if ((U_ZERO_ERROR != in_status) && ::Vireo::vireo_trace_mode)
        {
            ::Vireo::vireo_trace(3, in_function, __FILE__, __LINE__, "%s() => %s", in_function,
                                 u_errorName(in_status));
        }
    }
}
}
