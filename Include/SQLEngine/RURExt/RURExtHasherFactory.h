#ifndef VIREO_SQLENGINE_RUREXTHASHERFACTORY_H
#define VIREO_SQLENGINE_RUREXTHASHERFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/IHasher.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;
}

namespace SQLEngine
{
    // Hands out the hasher of a column for the engine's hash tables. The
    // default of the custom-behaviour provider; a data store may derive its
    // own.
    class RURExtHasherFactory
    {
    public:
        RURExtHasherFactory();

        virtual ~RURExtHasherFactory();

        // The RUR layer's seeded hasher for the column, unchanged; null for
        // the types it has none for (the C types, NOTYPE, CUSTOM and any user
        // data type).
        virtual Support::AutoPtr<Support::IHasher> CreateHasher(const RUR::IColumn& in_column, vireo_uint32 in_seed);

    private:
        RURExtHasherFactory(const RURExtHasherFactory&) = delete;
        RURExtHasherFactory& operator=(const RURExtHasherFactory&) = delete;
    };
}
}

#endif
