#ifndef VIREO_SQLENGINE_RUREXTNAMEDINPUTPARAMETERVALUE_H
#define VIREO_SQLENGINE_RUREXTNAMEDINPUTPARAMETERVALUE_H

#include "SQLEngine/RURExt/RURExtInputParameterValue.h"

namespace Vireo
{
namespace SQLEngine
{
    // A named parameter of pass-through SQL; never the default value.
    class RURExtNamedInputParameterValue : public RURExtInputParameterValue
    {
    public:
        RURExtNamedInputParameterValue(const Support::vireo_wstring& in_name,
                                       const Support::SqlTypeMetadata& in_metadata, ETValueExpr& in_source);

        RURExtNamedInputParameterValue(RURExtNamedInputParameterValue&& in_other) = default;

        ~RURExtNamedInputParameterValue() override;

        const Support::vireo_wstring& GetParamName() const
        {
            return m_name;
        }

    private:
        Support::vireo_wstring m_name;
    };
}
}

#endif
