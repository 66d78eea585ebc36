#ifndef VIREO_TESTS_DRIVERSUPPORT_PROXYTESTHELPERS_H
#define VIREO_TESTS_DRIVERSUPPORT_PROXYTESTHELPERS_H

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "DriverSupport/DSTestHelpers.h"
#include "DriverSupport/Proxy.h"
#include "Support/ErrorException.h"

namespace ProxyTestHelpers
{
    // "scheme|host|port|auth|uid|pwd", or "null" for no proxy.
    inline std::string Describe(const Vireo::DriverSupport::Proxy* in_proxy)
    {
        if (nullptr == in_proxy)
        {
            return "null";
        }
        static const char* const AUTH[] = { "NONE", "BASIC", "KERBEROS" };
        return in_proxy->GetSchemeString() + "|" + in_proxy->GetHost() + "|" +
               std::to_string(in_proxy->GetPort()) + "|" + AUTH[in_proxy->GetAuthType()] + "|" +
               in_proxy->GetUid() + "|" + in_proxy->GetPwd();
    }

    // The proxy the call makes, described, or what it raised: the key and
    // parameters of an ErrorException, the scheme or reason of the URI
    // exceptions, the text of a standard one.
    inline std::string Outcome(const std::function<std::shared_ptr<Vireo::DriverSupport::Proxy>()>& in_make)
    {
        using Vireo::DriverSupport::Uri;
        try
        {
            return Describe(in_make().get());
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            return DSTestHelpers::ErrorText(e);
        }
        catch (const Uri::UnsupportedSchemeError& e)
        {
            return "UnsupportedSchemeError:" + e.GetScheme();
        }
        catch (const Uri::ParseException& e)
        {
            return "ParseException:" + e.GetReason();
        }
        catch (const std::invalid_argument& e)
        {
            return std::string("invalid_argument:") + e.what();
        }
    }
}

#endif
