#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    RURExtNamedInputParameterValue::RURExtNamedInputParameterValue(const vireo_wstring& in_name,
                                                                   const SqlTypeMetadata& in_metadata,
                                                                   ETValueExpr& in_source) :
        RURExtInputParameterValue(in_metadata, &in_source, false), m_name(in_name)
    {
    }

    RURExtNamedInputParameterValue::~RURExtNamedInputParameterValue()
    {
    }
}
}
