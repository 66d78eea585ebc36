#include <aws/sts/STSRequest.h>

#include <aws/core/WireNames.h>
#include <aws/core/utils/StringUtils.h>

namespace Aws
{
namespace STS
{
    Http::HeaderValueCollection STSRequest::GetHeaders() const
    {
        return {{"content-type", "application/x-www-form-urlencoded; charset=utf-8"}};
    }

    Aws::String STSRequest::FormBody(const Aws::Vector<std::pair<const char*, Aws::String>>& in_members) const
    {
        Aws::String body = Aws::String("Action=") + GetServiceRequestName() + "&Version=" + WireNames::STS_VERSION;
        for (const auto& member : in_members)
        {
            body += Aws::String("&") + member.first + "=" + Utils::StringUtils::URLEncode(member.second);
        }
        return body;
    }
}
}
