#ifndef VIREO_DRIVERIAMSUPPORT_IAMBROWSERSIGNIN_H
#define VIREO_DRIVERIAMSUPPORT_IAMBROWSERSIGNIN_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WEBServer;

namespace Vireo
{
namespace Support
{
    class ILogger;
}

namespace DriverIamSupport
{
    // What the browser sign-in plug-ins share: the OAuth state and PKCE
    // values, the wait for the loopback listener and the browser launch.
    // No state of its own.
    class IAMBrowserSignIn
    {
    public:
        // The URL launchers, tried in this order.
        static std::vector<std::string> DefaultLaunchers();

        // 32 lower-case hexadecimal characters from 16 random bytes. Raises
        // the connection error when the random source fails.
        static std::string GenerateState();

        // A PKCE code verifier: 32 random bytes in base64url without padding
        // (43 characters). Raises as GenerateState does.
        static std::string GenerateCodeVerifier();

        // The S256 challenge of a verifier: base64url(SHA-256) without padding.
        static std::string CodeChallenge(const std::string& in_verifier);

        // One integer drawn uniformly from [in_min, in_max], from a fresh
        // generator seeded by the system's random device.
        static std::int32_t GenerateRandomInteger(std::int32_t in_min, std::int32_t in_max);

        // Returns once the listener listens; polls every 100 ms for at most
        // 10 s, then raises "Server couldn't start listening.". A listener
        // that could not bind or listen raises it at once, followed by the
        // reason that names the port.
        static void WaitForServer(const WEBServer& in_server);

        // Starts the launchers in order, each with the URL as its only
        // argument (no shell) and its standard streams on /dev/null, until
        // one exits with 0. A launcher that is missing or fails passes on to
        // the next; when all fail, this raises the connection error at once,
        // naming each launcher and what became of it.
        static void LaunchBrowser(Support::ILogger* in_logger,
                                  const std::vector<std::string>& in_launchers,
                                  const std::string& in_url);

        // The host of an absolute URL ("scheme://[user@]host[:port]/..."),
        // without the brackets of an IPv6 host; "" when there is none.
        static std::string HostOfUrl(const std::string& in_url);

        // Starts the listener's thread, runs in_whileListening (which waits
        // for the listener and opens the browser), and joins the thread when
        // the listener's wait is over. Should in_whileListening raise, the
        // listener is stopped and its thread joined first, and the error
        // passes on, so the listener is never destroyed with its thread
        // running. Raises the time-out error
        // when no connection reached the listener.
        static void RunSignIn(WEBServer& io_server, const std::function<void()>& in_whileListening);
    };
}
}

#endif
