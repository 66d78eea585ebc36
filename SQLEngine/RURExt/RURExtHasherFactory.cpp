#include "SQLEngine/RURExt/RURExtHasherFactory.h"

#include "RUR/RURHasherFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    RURExtHasherFactory::RURExtHasherFactory()
    {
    }

    RURExtHasherFactory::~RURExtHasherFactory()
    {
    }

    Support::AutoPtr<Support::IHasher> RURExtHasherFactory::CreateHasher(const RUR::IColumn& in_column,
                                                                        vireo_uint32 in_seed)
    {
        return RUR::RURHasherFactory::CreateHasher(in_column, in_seed);
    }
}
}
