#ifndef VIREO_DRIVERIAMSUPPORT_IAMPROFILE_H
#define VIREO_DRIVERIAMSUPPORT_IAMPROFILE_H

#include <aws/core/auth/AWSCredentials.h>

#include <map>
#include <string>

namespace Vireo
{
namespace DriverIamSupport
{
    // One named profile of the AWS config or credentials file. A field whose
    // key is absent is empty; m_allKeyValPairs keeps every pair of the
    // section, the interpreted ones included.
    struct IAMProfile
    {
        std::string m_name;
        std::string m_region;
        // Only when "aws_access_key_id" is present; never expires.
        Aws::Auth::AWSCredentials m_awsCredentials;
        std::string m_roleArn;
        std::string m_sourceProfile;
        std::string m_credentialProcess;
        std::string m_credentialSource;
        std::map<std::string, std::string> m_allKeyValPairs;
    };
}
}

#endif
