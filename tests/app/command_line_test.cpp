/*
 * Runs ReadCommandLine over two tables of argument lists, one it must accept and one it must
 * refuse. Each case passes in an address already holding the built-in service, which the call
 * overwrites on success and leaves alone on failure, when it returns false and fills in a message.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/gbk_text.h"

namespace zelvor {
namespace {

const ServiceAddress kBuilt{"127.0.0.1", 9001};

TEST(ReadCommandLine, TakesTheServiceFromTheOption) {
  struct Case {
    std::vector<std::wstring> arguments;
    std::string host;
    long port;
  };
  // Ports 1 and 65535 are the ends of the accepted range; 0 and 65536 in the next test lie just
  // outside. A host without a port keeps 9001.
  const Case cases[] = {
      {{}, "127.0.0.1", 9001},  // started plainly: the build's service
      {{L"--service", L"service.example"}, "service.example", 9001},
      {{L"--service", L"10.0.0.2:9101"}, "10.0.0.2", 9101},
      {{L"--service=host-1.example:1"}, "host-1.example", 1},
      {{L"--service", L"a:65535"}, "a", 65535},
  };
  for (const Case& c : cases) {
    ServiceAddress address = kBuilt;
    std::string problem;
    EXPECT_TRUE(ReadCommandLine(c.arguments, address, problem)) << problem;
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
  }
}

// A malformed command line names what is wrong, then the expected form; the build's service
// stays.
TEST(ReadCommandLine, SaysWhatIsWrongWithAMalformedOne) {
  struct Case {
    std::vector<std::wstring> arguments;
    const char* names;  // what the message must name
  };
  // The text splits at its first colon, so "[::1]:9001" is refused for the host "[".
  const Case cases[] = {
      {{L"--service"}, "缺少服务地址"},
      {{L"--service", L""}, "缺少主机"},
      {{L"--service", L":9001"}, "缺少主机"},
      {{L"--service", L"host:"}, "端口“”"},
      {{L"--service", L"host:0"}, "端口“0”"},
      {{L"--service", L"host:65536"}, "端口“65536”"},
      {{L"--service", L"host:90x1"}, "端口“90x1”"},
      {{L"--service", L"host:-1"}, "端口“-1”"},
      {{L"--service", L"[::1]:9001"}, "主机“[”"},
      {{L"--service", L"ho st"}, "主机“ho st”"},
      {{L"--service", L"服务器"}, "主机“服务器”"},
      {{L"--service", L"a", L"--service", L"b"}, "只能给一次"},
      {{L"--servce", L"a"}, "不认识的参数“--servce”"},
  };
  for (const Case& c : cases) {
    ServiceAddress address = kBuilt;
    std::string problem;
    EXPECT_FALSE(ReadCommandLine(c.arguments, address, problem)) << c.names;
    EXPECT_NE(problem.find(c.names), std::string::npos) << problem;
    EXPECT_NE(problem.find("--service 主机[:端口]"), std::string::npos) << problem;
    EXPECT_EQ(address.host, kBuilt.host);
    EXPECT_EQ(address.port, kBuilt.port);
  }
}

}  // namespace
}  // namespace zelvor
