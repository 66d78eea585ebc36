#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IRowView.h"

#include <cstring>

#include "RUR/RURHasherFactory.h"
#include "Support/Vireo.h"

using Vireo::RUR::RURHasherFactory;

namespace Vireo
{
namespace SQLEngine
{
    IRowView::IRowView()
    {
    }

    IRowView::~IRowView()
    {
    }

    vireo_uint64 IRowView::ReadStoredInfo(vireo_uint16 in_infoColumn)
    {
        vireo_uint32 length = 0;
        const void* bytes = GetColumn(length, in_infoColumn);
        VIREO_ASSERT(length == RURHasherFactory::LENGTH_OF_HASH_VALUE);
        vireo_uint64 value = 0;
        std::memcpy(&value, bytes, sizeof(value));
        return value;
    }
}
}
