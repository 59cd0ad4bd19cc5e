# Sourced by the throw-away server scripts:
#   free_port   prints a loopback port nothing listens on now, or fails after 50 tries
free_port() {
  local port
  for _ in $(seq 50); do
    port=$((20000 + RANDOM % 30000))
    if ! (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  echo "$(basename "$0" .sh): no free port" >&2
  exit 1
}
