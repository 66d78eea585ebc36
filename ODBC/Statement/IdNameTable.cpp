#include "ODBC/IdNameTable.h"

namespace Vireo
{
namespace ODBC
{
    const char* IdNameTable::Find(vireo_int32 in_id) const
    {
        const auto found = m_names.find(in_id);
        return (m_names.end() == found) ? nullptr : found->second;
    }
}
}
