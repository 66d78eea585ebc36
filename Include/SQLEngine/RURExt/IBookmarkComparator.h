#ifndef VIREO_SQLENGINE_IBOOKMARKCOMPARATOR_H
#define VIREO_SQLENGINE_IBOOKMARKCOMPARATOR_H

#include "SQLEngine/RURExt/ICellComparator.h"

namespace Vireo
{
namespace SQLEngine
{
    // A data source's order of its table bookmarks, supplied by the data
    // source and never owned by the engine. The engine passes 0 for both
    // lengths of Compare: every bookmark has GetBookmarkSize bytes.
    class IBookmarkComparator : public ICellComparator
    {
    public:
        ~IBookmarkComparator() override = default;

        // The bytes of every bookmark.
        virtual vireo_uint16 GetBookmarkSize() const = 0;

        // Whether the data source would rather receive bookmarks in this
        // comparator's order, so that the engine sorts a stream that is not.
        virtual bool PrefersSortedBookmarks() const = 0;
    };
}
}

#endif
