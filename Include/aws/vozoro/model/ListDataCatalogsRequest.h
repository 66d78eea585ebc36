/*
 * Builds the ListDataCatalogs request, whose one member is an optional page token.
 */
#pragma once

#include <aws/vozoro/VozoroRequest.h>

namespace Aws
{
namespace Vozoro
{
namespace Model
{
    // The request of ListDataCatalogs: only the members that were set go out.
    class ListDataCatalogsRequest : public VozoroRequest
    {
    public:
        ListDataCatalogsRequest() = default;

        const char* GetServiceRequestName() const override { return "ListDataCatalogs"; }
        Aws::String SerializePayload() const override;

        const Aws::String& GetNextToken() const { return m_nextToken; }
        bool NextTokenHasBeenSet() const { return m_nextTokenHasBeenSet; }
        // Skip this for the first page: the flag then stays false and the token is left out of the
        // body, whereas passing "" would mark it as set.
        void SetNextToken(const Aws::String& in_value)
        {
            m_nextToken = in_value;
            m_nextTokenHasBeenSet = true;
        }
        ListDataCatalogsRequest& WithNextToken(const Aws::String& in_value)
        {
            SetNextToken(in_value);
            return *this;
        }

    private:
        Aws::String m_nextToken;
        bool m_nextTokenHasBeenSet = false;
    };
}
}
}
