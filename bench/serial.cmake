# Serial line reads on the simulated driver and a pseudo-terminal; delays on the real clock.
wp_bench(serial runtime platform_sim)
