#ifndef VIREO_SUPPORT_SORTKEYPROPERTIES_H
#define VIREO_SUPPORT_SORTKEYPROPERTIES_H

namespace Vireo
{
namespace Support
{
    // The yes/no questions the sorting engine asks a sort-key getter about
    // its keys. The getters answer them by code; the meaning belongs to the
    // engine that asks.
    enum SortKeyProperties : int
    {
        SORT_KEY_PROPERTY_0 = 0,
        SORT_KEY_PROPERTY_1 = 1
    };
}
}

#endif
