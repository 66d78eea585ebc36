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
    class ETCacheInvalidationListener;

    // A parameter marker in the execution tree, over the marker's shared
    // execution data: every node of one marker number reads the same data.
    class ETParameter : public ETValueExpr
    {
    public:
        // Takes one reference to the data; null data fails the assertion.
        explicit ETParameter(const Support::SharedPtr<ETParameterData>& in_data);

        ~ETParameter() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        Support::vireo_wstring GetLogString() const override;

        // A leaf has no child: SEInvalidArgumentException.
        ETNode* GetChild(vireo_uint32 in_index) override;

        // A leaf: Open and Close do nothing; IsOpen is true.
        void Open() override;
        void Close() override;
        bool IsOpen() const override;

        // The data's stored value (ETParameterData::RetrieveData).
        bool RetrieveData(Support::DataRequest& io_request) override;

        ETParameter* GetAsParameter() override;
        const ETParameter* GetAsParameter() const override;

        // True when the application bound the default marker.
        virtual bool IsDefaultValue() const;

        void SetIsDefaultValue(bool in_isDefault)
        {
            m_data->SetIsDefaultValue(in_isDefault);
        }

        // Registers the listener once on the parameter's data, which marks it
        // whenever new input data differ from the stored data or replace the
        // default. Null raises SEInvalidArgumentException.
        void RegisterCacheInvalidationListener(ETCacheInvalidationListener* in_listener)
        {
            m_data->RegisterCacheInvalidationListener(in_listener);
        }

        // The statement's buffer for an output value; null for an input-only
        // parameter.
        Support::SqlData* GetOutputData() const
        {
            return m_data->GetOutputData();
        }

    protected:
        const ETParameterData& GetData() const
        {
            return *m_data;
        }

        ETParameterData& GetData()
        {
            return *m_data;
        }

    private:
        Support::SharedPtr<ETParameterData> m_data;
    };
}
}

#endif
