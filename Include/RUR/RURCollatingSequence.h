#ifndef VIREO_RUR_RURCOLLATINGSEQUENCE_H
#define VIREO_RUR_RURCOLLATINGSEQUENCE_H

#include <string>

#include "RUR/RURCollationType.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace RUR
{
    // How spaces and punctuation (the variable characters) count.
    enum RURAlternateHandling : vireo_int32
    {
        RUR_ALTERNATE_NON_IGNORABLE = 0,
        // Ignored ("_IPB").
        RUR_ALTERNATE_IGNORE_PUNCT_BLANKED = 1,
        // Ignored at the first three levels, weighed at the fourth ("_IPS").
        RUR_ALTERNATE_IGNORE_PUNCT_SHIFTED = 2
    };

    // The highest character group that counts as variable.
    enum RURMaxVariable : vireo_int32
    {
        RUR_MAX_VARIABLE_SPACE = 0,
        RUR_MAX_VARIABLE_PUNCT = 1,
        RUR_MAX_VARIABLE_SYMBOL = 2,
        RUR_MAX_VARIABLE_CURRENCY = 3
    };

    // Which case sorts first when case is the only difference.
    enum RURCaseFirst : vireo_int32
    {
        RUR_CASE_FIRST_DEFAULT = 0,
        RUR_CASE_FIRST_LOWER = 1,
        RUR_CASE_FIRST_UPPER = 2
    };

    // Names a language-aware collation: the locale and the comparison
    // options. Any other value of an enumeration leaves ICU's default.
    struct RURCollatingSequence
    {
        // Not empty.
        std::string m_language;
        std::string m_country;
        std::string m_variant;
        RURCollationType m_collationType = RUR_COLLATION_STANDARD;
        RURAlternateHandling m_alternateHandling = RUR_ALTERNATE_NON_IGNORABLE;
        RURMaxVariable m_maxVariable = RUR_MAX_VARIABLE_SPACE;
        RURCaseFirst m_caseFirst = RUR_CASE_FIRST_DEFAULT;
        // Accent differences weighed from the end backwards.
        bool m_isBackwardSecondary = false;
        // Canonical decomposition before comparing.
        bool m_isNormalized = false;
        // Digit runs compare by their numeric value.
        bool m_isNumeric = false;
        bool m_isCaseSensitive = false;
        bool m_isAccentSensitive = false;
        // Comparison goes on to the quaternary level.
        bool m_isHiraganaSensitive = false;
        // Equal only when equal at every level, down to the code points.
        bool m_isIdentical = false;
    };
}
}

#endif
