#ifndef VIREO_SUPPORT_VIREOSECURITY_H
#define VIREO_SUPPORT_VIREOSECURITY_H

namespace Vireo
{
namespace Support
{
    // The process-wide security service, installed by the shared start-up
    // after the thread pool and removed by its teardown. So far it holds
    // nothing.
    class VireoSecurity
    {
    public:
        VireoSecurity();

        ~VireoSecurity();

    private:
        VireoSecurity(const VireoSecurity&) = delete;
        VireoSecurity& operator=(const VireoSecurity&) = delete;
    };
}
}

#endif
