#ifndef VIREO_SQLENGINE_RUREXTSORTKEYGETTERFACTORY_H
#define VIREO_SQLENGINE_RUREXTSORTKEYGETTERFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/ISortKeyGetter.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
    class IConnection;
}

namespace SQLEngine
{
    // Hands out the sort-key getter of a column, by which the engine's
    // temporary storage groups, sorts and hashes rows as byte strings. The
    // default of the custom-behaviour provider; a data store with custom
    // types derives its own.
    class RURExtSortKeyGetterFactory
    {
    public:
        RURExtSortKeyGetterFactory();

        virtual ~RURExtSortKeyGetterFactory();

        // Whether the column's values can be rebuilt from their sort keys:
        // false for custom and approximate numeric types, the collation's
        // answer for character types (false when the collation keeps the
        // default), true for every other type.
        virtual bool CanConstructOriginalKey(RUR::IConnection& in_connection, const RUR::IColumn& in_column);

        // The default is the assertion failure "Not implemented!".
        virtual Support::AutoPtr<Support::ISortKeyGetter> CreateCustomSortKeyGetter(const RUR::IColumn& in_column);

        // The getter for the column's type, owned by the caller; null for
        // custom and approximate numeric types, for character columns whose
        // collation makes none, and for types without keys.
        Support::AutoPtr<Support::ISortKeyGetter> CreateSortKeyGetter(const RUR::IColumn& in_column);

    private:
        RURExtSortKeyGetterFactory(const RURExtSortKeyGetterFactory&) = delete;
        RURExtSortKeyGetterFactory& operator=(const RURExtSortKeyGetterFactory&) = delete;
    };
}
}

#endif
