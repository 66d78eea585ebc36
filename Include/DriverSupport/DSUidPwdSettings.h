#ifndef VIREO_DRIVERSUPPORT_DSUIDPWDSETTINGS_H
#define VIREO_DRIVERSUPPORT_DSUIDPWDSETTINGS_H

#include <string>

namespace Vireo
{
namespace DriverSupport
{
    // A user name and a password, both UTF-8. The password is a secret: it is
    // never written to a log.
    struct DSUidPwdSettings
    {
        std::string m_uid;
        std::string m_pwd;
    };
}
}

#endif
