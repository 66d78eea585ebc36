#include "RUR/RURExtCollationTypeTable.h"

#include "Support/Vireo.h"

namespace Vireo
{
namespace RUR
{
    const int RURExtCollationTypeTable::TYPE_COUNT;

    const RURExtCollationTypeTable::Entry RURExtCollationTypeTable::s_lookupTable[TYPE_COUNT] = {
        { RUR_COLLATION_STANDARD, "standard" },   { RUR_COLLATION_BIG5HAN, "big5han" },
        { RUR_COLLATION_DICTIONARY, "dictionary" }, { RUR_COLLATION_DIRECT, "direct" },
        { RUR_COLLATION_GB2312HAN, "gb2312han" }, { RUR_COLLATION_PHONEBOOK, "phonebook" },
        { RUR_COLLATION_PHONETIC, "phonetic" },   { RUR_COLLATION_PINYIN, "pinyin" },
        { RUR_COLLATION_REFORMED, "reformed" },   { RUR_COLLATION_SEARCH, "search" },
        { RUR_COLLATION_STROKE, "stroke" },       { RUR_COLLATION_TRADITIONAL, "traditional" },
        { RUR_COLLATION_UNIHAN, "unihan" },       { RUR_COLLATION_COMPAT, "compat" },
        { RUR_COLLATION_EOR, "eor" },             { RUR_COLLATION_SEARCHJL, "searchjl" },
        { RUR_COLLATION_ZHUYIN, "zhuyin" }
    };

    const std::string& RURExtCollationTypeTable::GetValue(RURCollationType in_type)
    {
        VIREO_ASSERT((0 <= in_type) && (in_type < TYPE_COUNT));
        return s_lookupTable[in_type].m_name;
    }
}
}
