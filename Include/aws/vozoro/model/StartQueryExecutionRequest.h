#pragma once

#include <aws/vozoro/VozoroRequest.h>
#include <aws/vozoro/model/QueryExecutionContext.h>
#include <aws/vozoro/model/ResultConfiguration.h>
#include <aws/vozoro/model/ResultReuseConfiguration.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of StartQueryExecution: only the members that were set go out.
    class StartQueryExecutionRequest : public VozoroRequest
    {
    public:
        // Holds a fresh client request token, set.
        StartQueryExecutionRequest();

        const char* GetServiceRequestName() const override { return "StartQueryExecution"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetQueryString() const { return m_queryString; }
        bool QueryStringHasBeenSet() const { return m_queryStringHasBeenSet; }
        void SetQueryString(const Aws::String& in_value)
        {
            m_queryString = in_value;
            m_queryStringHasBeenSet = true;
        }
        StartQueryExecutionRequest& WithQueryString(const Aws::String& in_value)
        {
            SetQueryString(in_value);
            return *this;
        }

        const Aws::String& GetClientRequestToken() const { return m_clientRequestToken; }
        bool ClientRequestTokenHasBeenSet() const { return m_clientRequestTokenHasBeenSet; }
        void SetClientRequestToken(const Aws::String& in_value)
        {
            m_clientRequestToken = in_value;
            m_clientRequestTokenHasBeenSet = true;
        }
        StartQueryExecutionRequest& WithClientRequestToken(const Aws::String& in_value)
        {
            SetClientRequestToken(in_value);
            return *this;
        }

        const QueryExecutionContext& GetQueryExecutionContext() const { return m_queryExecutionContext; }
        bool QueryExecutionContextHasBeenSet() const { return m_queryExecutionContextHasBeenSet; }
        void SetQueryExecutionContext(const QueryExecutionContext& in_value)
        {
            m_queryExecutionContext = in_value;
            m_queryExecutionContextHasBeenSet = true;
        }
        StartQueryExecutionRequest& WithQueryExecutionContext(const QueryExecutionContext& in_value)
        {
            SetQueryExecutionContext(in_value);
            return *this;
        }

        const ResultConfiguration& GetResultConfiguration() const { return m_resultConfiguration; }
        bool ResultConfigurationHasBeenSet() const { return m_resultConfigurationHasBeenSet; }
        void SetResultConfiguration(const ResultConfiguration& in_value)
        {
            m_resultConfiguration = in_value;
            m_resultConfigurationHasBeenSet = true;
        }
        StartQueryExecutionRequest& WithResultConfiguration(const ResultConfiguration& in_value)
        {
            SetResultConfiguration(in_value);
            return *this;
        }

        const Aws::String& GetWorkGroup() const { return m_workGroup; }
        bool WorkGroupHasBeenSet() const { return m_workGroupHasBeenSet; }
        void SetWorkGroup(const Aws::String& in_value)
        {
            m_workGroup = in_value;
            m_workGroupHasBeenSet = true;
        }
        StartQueryExecutionRequest& WithWorkGroup(const Aws::String& in_value)
        {
            SetWorkGroup(in_value);
            return *this;
        }

        const ResultReuseConfiguration& GetResultReuseConfiguration() const { return m_resultReuseConfiguration; }
        bool ResultReuseConfigurationHasBeenSet() const { return m_resultReuseConfigurationHasBeenSet; }
        void SetResultReuseConfiguration(const ResultReuseConfiguration& in_value)
        {
            m_resultReuseConfiguration = in_value;
            m_resultReuseConfigurationHasBeenSet = true;
        }
        StartQueryExecutionRequest& WithResultReuseConfiguration(const ResultReuseConfiguration& in_value)
        {
            SetResultReuseConfiguration(in_value);
            return *this;
        }

    private:
        Aws::String m_queryString;
        bool m_queryStringHasBeenSet = false;
        Aws::String m_clientRequestToken;
        bool m_clientRequestTokenHasBeenSet = false;
        QueryExecutionContext m_queryExecutionContext;
        bool m_queryExecutionContextHasBeenSet = false;
        ResultConfiguration m_resultConfiguration;
        bool m_resultConfigurationHasBeenSet = false;
        Aws::String m_workGroup;
        bool m_workGroupHasBeenSet = false;
        ResultReuseConfiguration m_resultReuseConfiguration;
        bool m_resultReuseConfigurationHasBeenSet = false;
    };
}
}
}
