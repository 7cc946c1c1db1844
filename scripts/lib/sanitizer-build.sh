# Sourced by scripts/test and scripts/fuzz: configures the one clang build
# with AddressSanitizer, UBSan and the libFuzzer coverage that serves both the
# core's tests under the sanitizers and the fuzz targets, so that no target is
# built twice. Debug keeps assert(); -O1 keeps the fuzzers quick and -g1 the
# reports' line numbers at a fraction of the full debug information. Warnings
# in our own code fail it as they fail the g++ build.
#   configure_sanitizer_build DIR [CMAKE OPTION...]
configure_sanitizer_build() {
  local dir=$1
  shift
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  cmake -G Ninja -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DCMAKE_CXX_COMPILER=clang++ -DPITDESK_GUI=OFF -DPITDESK_SANITIZE=ON -DPITDESK_FUZZ=ON -DPITDESK_BENCH=OFF \
    -DPITDESK_UNITY_BUILD=ON -DPITDESK_WERROR=ON \
    "${launcher[@]}" "$@" >/dev/null
}
