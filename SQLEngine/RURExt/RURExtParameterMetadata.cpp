#include "SQLEngine/RURExt/RURExtParameterMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtParameterMetadata::RURExtParameterMetadata(RUR::RURParameterType in_type, vireo_uint16 in_number,
                                                     bool in_hasDefault, AutoPtr<SqlTypeMetadata> in_metadata) :
        m_type(in_type), m_number(in_number), m_hasDefault(in_hasDefault), m_metadata(std::move(in_metadata)),
        m_caseSensitive(true)
    {
    }

    void RURExtParameterMetadata::SetUnnamed(bool in_isUnnamed)
    {
        if (in_isUnnamed)
        {
            m_name = vireo_wstring();
        }
    }

    RURExtParameterMetadata::~RURExtParameterMetadata()
    {
    }
}
}
