#ifndef VIREO_RUR_RURCOLLATIONTYPE_H
#define VIREO_RUR_RURCOLLATIONTYPE_H

namespace Vireo
{
namespace RUR
{
    // The collation types of ICU's "collation" locale keyword.
    enum RURCollationType
    {
        RUR_COLLATION_STANDARD = 0,
        RUR_COLLATION_BIG5HAN = 1,
        RUR_COLLATION_DICTIONARY = 2,
        RUR_COLLATION_DIRECT = 3,
        RUR_COLLATION_GB2312HAN = 4,
        RUR_COLLATION_PHONEBOOK = 5,
        RUR_COLLATION_PHONETIC = 6,
        RUR_COLLATION_PINYIN = 7,
        RUR_COLLATION_REFORMED = 8,
        RUR_COLLATION_SEARCH = 9,
        RUR_COLLATION_STROKE = 10,
        RUR_COLLATION_TRADITIONAL = 11,
        RUR_COLLATION_UNIHAN = 12,
        RUR_COLLATION_COMPAT = 13,
        RUR_COLLATION_EOR = 14,
        RUR_COLLATION_SEARCHJL = 15,
        RUR_COLLATION_ZHUYIN = 16
    };
}
}

#endif
