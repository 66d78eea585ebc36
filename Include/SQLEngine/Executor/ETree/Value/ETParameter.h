#ifndef VIREO_SQLENGINE_ETPARAMETER_H
#define VIREO_SQLENGINE_ETPARAMETER_H

#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlData;
}

namespace SQLEngine
{
    // A parameter marker in the execution tree, over the marker's shared
    // execution data.
    class ETParameter : public ETValueExpr
    {
    public:
        ~ETParameter() override;

        ETNodeType GetNodeType() const override;

        ETParameter* GetAsParameter() override;

        // The statement's buffer for an output value; null for an input-only
        // parameter.
        Support::SqlData* GetOutputData() const
        {
            return m_data->GetOutputData();
        }

    protected:
        // A null in_data raises SEInvalidArgumentException.
        explicit ETParameter(const Support::SharedPtr<ETParameterData>& in_data);

        const ETParameterData& GetData() const
        {
            return *m_data;
        }

    private:
        Support::SharedPtr<ETParameterData> m_data;
    };
}
}

#endif
