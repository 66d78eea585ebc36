#ifndef VIREO_RUR_RURHASHERFACTORY_H
#define VIREO_RUR_RURHASHERFACTORY_H

#include "Support/AutoPtr.h"
#include "Support/IHasher.h"

namespace Vireo
{
namespace RUR
{
    class IColumn;

    // Chooses the hasher of a column for the engine's hash tables by its
    // SQL type.
    class RURHasherFactory
    {
    public:
        // Bytes of a row hash as join rows store it: one unsigned 64-bit value.
        static constexpr vireo_uint32 LENGTH_OF_HASH_VALUE = 8;

        // A seeded hasher owned by the caller; null for a type without one
        // (the C types, NOTYPE, CUSTOM and any user data type). Character
        // columns hash by their collation, the floating types by the
        // engine's one floating order (FloatingTypeHasher).
        static Support::AutoPtr<Support::IHasher> CreateHasher(const IColumn& in_column,
                                                               vireo_uint32 in_seed);
    };
}
}

#endif
